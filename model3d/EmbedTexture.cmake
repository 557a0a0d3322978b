# Writes the bytes of INPUT as the body of WireTexturePng() into OUTPUT (a C++ source).
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE ${OUTPUT} "// Made by model3d/EmbedTexture.cmake from model3d/texture/Draht.png.
#include \"model3d/WireTexture.h\"

namespace drahtolin {

namespace {
constexpr char Png[${size}] = {${bytes}};
}  // namespace

std::string_view WireTexturePng() {
  return std::string_view(Png, sizeof Png);
}

}  // namespace drahtolin
")
