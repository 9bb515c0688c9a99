#pragma once

#include "engine_sdl/RgbaImage.h"

#include <string>

namespace Engine
{

// Writes the image as a PNG through a temporary file renamed over `_path`, so a failed write leaves any older
// file whole. False with the reason in `_error`.
bool SavePng(const RgbaImage& _image, const std::string& _path, std::string& _error);

// Reads a PNG (or any format SDL2_image knows); empty with the reason in `_error` on failure.
RgbaImage LoadPng(const std::string& _path, std::string& _error);

} // namespace Engine
