# Writes a C++ source that holds the milled demo fonts (descriptor and glyph image of each), so
# that democontent carries them wherever it runs.
#   cmake -DFOLDER=<fonts folder> -DOUTPUT=<source> -DNAMES=<name;...> -P EmbedFonts.cmake
set(body "")
set(entries "")
set(index 0)
foreach(name IN LISTS NAMES)
  file(READ "${FOLDER}/${name}.txt" descriptor)
  # glyphmill ends every descriptor it repacked with the tallest glyph's height; without that
  # line it left the font as it was, and printed why.
  if(NOT descriptor MATCHES "LayerSetDefaultHeight")
    message(FATAL_ERROR "glyphmill did not convert ${FOLDER}/${name}.txt")
  endif()
  foreach(ext txt png)
    file(READ "${FOLDER}/${name}.${ext}" bytes HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
    string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
    string(APPEND body "const unsigned char file${index}[] = {\n${bytes}};\n")
    string(APPEND entries "    {\"Data/Fonts/${name}.${ext}\", file${index}, sizeof file${index}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
endforeach()
file(WRITE "${OUTPUT}.tmp"
  "// Made by EmbedFonts.cmake from the fonts demofont drew and glyphmill repacked.\n"
  "#include \"tools/democontent/DemoFonts.h\"\n\nnamespace {\n${body}} // namespace\n\n"
  "const std::vector<DemoFontFile>& demo_font_files() {\n"
  "  static const std::vector<DemoFontFile> files = {\n${entries}  };\n  return files;\n}\n")
# Unchanged bytes keep democontent from being built again.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
