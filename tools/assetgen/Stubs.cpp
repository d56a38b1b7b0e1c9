/*
 * Do-nothing versions of eight asset writers that leave the folder untouched; the avatar one
 * reports success whatever names file it gets.
 */
#include "tools/assetgen/Artwork.h"
namespace assetgen {
void writeBackgroundFiles(AssetFolder&) {}
void writeDiceFiles(AssetFolder&) {}
void writeButtonFiles(AssetFolder&) {}
void writePanelFiles(AssetFolder&) {}
void writeSetupFiles(AssetFolder&) {}
void writeSparkleFiles(AssetFolder&) {}
bool writeAvatarFiles(AssetFolder&, const std::string&) { return true; }
void writeSoundFiles(AssetFolder&) {}
}
