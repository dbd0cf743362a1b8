#pragma once
// The shipped content with the catalog's previews swapped for fixed placeholders, for the screen and
// UI goldens: a card shows a flat colour of its own (tests/support/previews/, made by
// scripts/make_test_previews.py) and every preview video plays one small test clip, so a changed
// wallpaper redraws none of them.
#include <string>

namespace testing_support {

// The content folder to run with: made once per process in the temp folder, every entry a link into
// the shipped content but catalog/previews. Empty when it cannot be made (the reason is logged).
const std::string& PlaceholderPreviewContent();

}  // namespace testing_support
