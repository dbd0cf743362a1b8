#include "host/device/DeviceHost.h"

#include <utility>

namespace host {

DeviceHost::DeviceHost(Settings s, std::ostream& out)
    : settings(std::move(s)), tally(settings.script, out), phone(settings, tally, out), script(settings, phone, tally, out) {}

DeviceHost::~DeviceHost() = default;  // an engine still running is killed with its process object

}  // namespace host
