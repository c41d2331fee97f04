#pragma once
// Screenshots: the frame just drawn (the back buffer, before it is shown),
// written as a PNG through stb_image_write.

#include <cstdint>
#include <string>
#include <vector>

namespace croc::app::window {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top to bottom
};

// Reads the current framebuffer (needs a current OpenGL context).
Picture readFramebuffer(int width, int height);
// False when the file cannot be written.
bool writePng(const std::string& path, const Picture& picture);

}  // namespace croc::app::window
