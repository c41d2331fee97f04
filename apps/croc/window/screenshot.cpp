/*
 * Copies the back buffer into tightly packed RGB bytes, turns the rows over in place, and encodes
 * such a picture as a PNG.
 */
#include "apps/croc/window/screenshot.hpp"

#include <stb_image_write.h>

#include <algorithm>

#include "apps/croc/window/gl.hpp"

namespace croc::app::window {

Picture readFramebuffer(int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    const auto row = static_cast<std::size_t>(width) * 3;
    p.rgb.resize(row * static_cast<std::size_t>(height));
    // Rows must follow each other without padding: under OpenGL's default alignment of 4, a 5
    // pixel row of 15 bytes would take 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
    // OpenGL counts rows from the bottom; pictures from the top.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(
            p.rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
            p.rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
            p.rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
    return p;
}

bool writePng(const std::string& path, const Picture& picture) {
    // An empty picture counts as a failure and never reaches the encoder.
    if (picture.width <= 0 || picture.height <= 0) return false;
    return stbi_write_png(path.c_str(), picture.width, picture.height, 3, picture.rgb.data(),
                          picture.width * 3) != 0;
}

}  // namespace croc::app::window
