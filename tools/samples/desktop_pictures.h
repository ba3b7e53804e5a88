// Pictures for the stand-in Windows wallpaper folder: cheaper to make than the
// ray-traced scenes, each in the form its file format needs.
#pragma once

#include "bmp_gif_writers.h"
#include "image.h"

// Desert dunes at golden hour, drawn column by column from a height field.
DisplayImage renderDunes(int width, int height);

// Rows of overlapping roof slates, lit from the upper left.
Image paintSlate(int width, int height);

// Rings spreading on still water from three drops, in a 256-colour palette.
IndexedImage paintRipple(int width, int height);
