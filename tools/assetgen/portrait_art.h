// Whole pictures the game loads by name: the characters' cut-in portraits
// and the magic circles.
#pragma once

#include <string>

#include "assetgen/picture_canvas.h"

// The size of the picture at this game path, when it is a portrait or a
// magic circle; false for any other picture.
bool PortraitPictureSize(const std::string& path, int* width, int* height);

// Paints the portrait or magic circle of the path over the whole canvas;
// false for any other picture.
bool PaintPortraitPicture(Canvas& canvas, const std::string& path);
