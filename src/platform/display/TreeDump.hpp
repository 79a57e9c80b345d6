#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace platform {

class Display;
class DisplayObject;

// One object and everything below it as JSON, for scripts and reviews:
//   "type"      the object's run-time class without its namespace ("MenuView", "Image")
//   "name"      when it has one
//   "x", "y", "width", "height"   its position and size in its parent's pixels, as laid out
//   "bounds"    {"x", "y", "width", "height"}: what it covers, in stage pixels
//   "alpha", "visible", "touchable"
//   and what it shows: "texture" (and "frame", "playing" of a frame animation), "text" and
//   "font", "color" ("#RRGGBB"), "drawing", "particles" and "emitting"; "children" in drawing order.
nlohmann::json dumpTree(const DisplayObject& object);

// Both layers: {"gpu": tree or null before a renderer exists, "classic": tree}.
nlohmann::json dumpTree(const Display& display);
// Writes that to a file, creating the folder; false with the reason in `error`.
bool writeTreeDump(const Display& display, const std::string& path, std::string& error);

}  // namespace platform
