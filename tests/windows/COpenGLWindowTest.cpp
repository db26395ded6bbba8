// The OpenGL window's row flip of a picture read back bottom row first.
#include "windows/COpenGLWindow.h"

#include <gtest/gtest.h>

#include <string>

TEST(COpenGLWindow, InvertGLImageTurnsTheRowsOverInPlace) {
    std::string image = "aaaabbbbcccc"; // three rows of four bytes, bottom row first
    std::string scratch(image.size(), '\0');
    COpenGLWindow::invertGLImage(image.data(), scratch.data(), SInt32(image.size()), 4);
    EXPECT_EQ(image, "ccccbbbbaaaa");
    // Without either buffer, or with a row longer than the picture, nothing changes.
    COpenGLWindow::invertGLImage(image.data(), nullptr, SInt32(image.size()), 4);
    COpenGLWindow::invertGLImage(nullptr, scratch.data(), SInt32(image.size()), 4);
    COpenGLWindow::invertGLImage(image.data(), scratch.data(), SInt32(image.size()), 16);
    EXPECT_EQ(image, "ccccbbbbaaaa");
}
