#pragma once

namespace app {

// The notice that ads have become hidden by the click limit; it carries nothing. A fresh one is
// passed with every notice.
struct HideAdsEvent {};

}  // namespace app
