// Any bytes as the pending notifications file: whatever the reader keeps, the writer writes to a file
// the reader takes back whole and equal.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/notifications/NotificationStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::NotificationStore;
    std::string problem;
    const NotificationStore::Contents read = NotificationStore::Parse(fuzz::Text(data, size), problem);
    const std::string written = NotificationStore::Encode(read);
    std::string again;
    const NotificationStore::Contents back = NotificationStore::Parse(written, again);
    fuzz::Require(again.empty(), "what the store writes reads back without a fault");
    fuzz::Require(back.pending.size() == read.pending.size() && back.delivered.size() == read.delivered.size() &&
                      back.nextId == read.nextId,
                  "every entry written reads back");
    fuzz::Require(NotificationStore::Encode(back) == written, "it reads back equal");
    return 0;
}
