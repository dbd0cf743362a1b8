#pragma once
#include <iostream>
#include <string>

namespace host {

// A line of what the device host did, for the person reading its standard error (not a result).
inline void DeviceNote(const std::string& message) { std::cerr << "device: " << message << std::endl; }

}  // namespace host
