// ImageFile: reads a PNG or JPEG picture of the asset folder back into a Picture.
//
// Used by the contact sheet and the board check, which look at the files as written.
//
// Depends on cairo, libjpeg, Picture.h. Usage: `Picture p = readImage(dir + "/bg.jpg");`
#pragma once

#include <string>

#include "tools/assetgen/Picture.h"

namespace assetgen {

// The picture in the file, or an empty picture (width 0) when it cannot be read.
Picture readImage(const std::string& path);

}  // namespace assetgen
