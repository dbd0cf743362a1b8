// Any bytes as the remote configuration cache: a cache the reader takes is written back to a file
// it takes back equal, so no start keeps the cache aside for what an earlier run wrote.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/remoteconfig/RemoteConfigCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::RemoteConfigCache;
    RemoteConfigCache::Contents read;
    if (!RemoteConfigCache::Parse(fuzz::Text(data, size), read).empty()) return 0;
    const std::string written = RemoteConfigCache::Encode(read);
    RemoteConfigCache::Contents back;
    fuzz::Require(RemoteConfigCache::Parse(written, back).empty(), "what the cache writes reads back");
    fuzz::Require(back.fetched == read.fetched && back.activated == read.activated && back.hasFetched == read.hasFetched &&
                      back.fetchedNotActivated == read.fetchedNotActivated && back.throttledUntil == read.throttledUntil,
                  "it reads back equal");
    fuzz::Require(RemoteConfigCache::Encode(back) == written, "it writes the same again");
    return 0;
}
