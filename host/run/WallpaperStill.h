#pragma once
#include <string>

#include "engine/render/Image.h"

namespace host {

// The still picture that shows in place of a live wallpaper that cannot run (its scene does not load,
// or its engine keeps dying): the last good frame the wallpaper engine kept in the data folder, when
// it reads as a picture and is of that wallpaper, else the wallpaper's catalog preview. The frame
// names the scene it shows inside the PNG (a text chunk), so a frame and its name are written and
// replaced as one file.
class WallpaperStill {
public:
    static constexpr const char* LastFrameFile = "wallpaper-last.png";
    static constexpr const char* SceneKey = "Scene";  // the PNG text naming the scene of the frame

    enum class Source { None, LastFrame, Preview };
    struct Choice {
        Source source = Source::None;
        std::string path;     // the file shown; "" with Source::None
        engine::Image image;  // its pixels
        std::string problem;  // what was wrong with a kept frame that was passed over; "" when nothing
    };

    // name: the scene name of the set wallpaper ("" when none is known: any readable kept frame
    // serves then). contentDir: where the catalog previews are ("" for none).
    static Choice Choose(const std::string& dataDir, const std::string& contentDir, const std::string& name);
    static std::string LastFramePath(const std::string& dataDir);
    // "last", "preview", "none": the words of the scenario and device expectations.
    static const char* SourceName(Source source);
};

}  // namespace host
