# cmake -DIN=FILE -DOUT=FILE.cpp -DHEADER=dir/File.h -DFUNCTION=lumi::Class::text -P EmbedText.cmake
# Writes a source whose FUNCTION returns the bytes of IN as a std::string_view.
file(READ ${IN} content)
set(delimiter "lumi_embedded")
string(FIND "${content}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN} contains the raw-string delimiter ${delimiter}")
endif()
get_filename_component(source_name ${IN} NAME)
file(WRITE ${OUT}.tmp
  "// Generated from ${source_name} at build time; edit that file instead.\n"
  "#include \"${HEADER}\"\n\n"
  "std::string_view ${FUNCTION}() {\n"
  "    static constexpr char text[] = R\"${delimiter}(${content})${delimiter}\";\n"
  "    return {text, sizeof(text) - 1};\n"
  "}\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
