// PngShrink: recompresses the written PNG files losslessly with a PNG optimiser (optipng) and
// proves it: every file is decoded to straight RGBA before and after, and a file whose pixels
// or size changed by as little as one byte fails the generation (the file is left as it was).
//
// optipng only re-chooses the filters, the deflate settings and the colour type; the pictures
// the game decodes are the same bytes. Several files are recompressed at once (`jobs` child
// processes), so the step costs about a second of the build on a few cores.
//
// Depends on libpng (the simplified reader), POSIX spawn. Usage:
// `shrinkPngs("optipng", folder, 4);` after every picture has been written.
#pragma once

#include <string>

#include "tools/assetgen/AssetFolder.h"

namespace assetgen {

// Recompresses every ".png" the folder wrote. Returns false when the optimiser could not be
// run on a file or changed a picture; the reason is printed.
bool shrinkPngs(const std::string& program, const AssetFolder& folder, int jobs);

}  // namespace assetgen
