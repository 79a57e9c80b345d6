#pragma once

#include <filesystem>

#include <cairo.h>

// Draws an SVG file into the box (x, y, width, height) of the context; false, with a message on
// standard error, when the file cannot be read or drawn.
bool drawSvg(cairo_t* cr, const std::filesystem::path& file, double x, double y, double width, double height);
