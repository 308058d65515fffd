# Fails when the program itself holds or calls a picture decoder: a picture
# file's bytes are decoded only in the children of plumtree-decoder, and a
# later change must not bring decoding back. Every symbol of the program,
# defined or not, that names a picture decoder fails unless it is allowed
# below.
#   cmake -DPROGRAM=<plumtree> -DNM=<nm> -P tests/ProgramDecodesNothing.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT NM)
  find_program(NM nm)
endif()
execute_process(COMMAND "${NM}" -C "${PROGRAM}" OUTPUT_VARIABLE symbols ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR symbols STREQUAL "")
  message(FATAL_ERROR "${NM} ${PROGRAM} failed: ${errors}")
endif()

# What names a picture decoder: GdkPixbuf and GTK's readers of picture
# files; the libraries that decode a format, and cairo's PNG reader; the
# toolkit's image handlers and whatever reads a picture from a file or a
# stream through them; the picture decoder's own code.
set(decoding
  "gdk_pixbuf_" "^gtk_.*_from_file"
  "^png_" "^jpeg_" "^[DE]Gif" "^TIFF" "^WebP" "_from_png"
  "wx(Image|BMP|ICO|CUR|ANI|PNG|JPEG|GIF|PNM|PCX|TGA|TIFF|XPM|IFF|WEBP)Handler" "wx(GIF|ANI|XPM)Decoder"
  "wxInitAllImageHandlers" "wxImage::(LoadFile|CanRead|GetImageCount|AddHandler|InsertHandler|FindHandler)"
  "wx(Image|Bitmap|Icon|Cursor)::wx(Image|Bitmap|Icon|Cursor)\\((wxString|wxInputStream|char const\\*)"
  "wx(Bitmap|Icon)::LoadFile" "wxBitmap::NewFromPNGData" "wxBitmapBundle::From(Files|SVG|Resources)"
  "DecodeAndReply" "PreparePixbufLoaders" "WarmUpPictures" "PngEndWatch" "ServeDecoder")

# All the program may reference of them. Its own pictures, compiled into it
# as PNG bytes, are read from memory by a PNG handler made on the spot, not
# registered (pictures/Pictures.cpp): no file reaches it.
# A build without optimisation keeps the handler's inline making and ending
# as symbols of their own.
set(allowed
  "wxPNGHandler::LoadFile(wxImage*, wxInputStream&, bool, int)"
  "vtable for wxPNGHandler"
  "vtable for wxImageHandler"
  "typeinfo for wxPNGHandler"
  "typeinfo for wxImageHandler"
  "wxPNGHandler::wxPNGHandler()"
  "wxPNGHandler::~wxPNGHandler()"
  "wxImageHandler::wxImageHandler()"
  "wxImageHandler::~wxImageHandler()")

list(JOIN decoding "|" pattern)
# One symbol a line; brackets would join lines when the lines become a list.
string(REPLACE "[" "<" symbols "${symbols}")
string(REPLACE "]" ">" symbols "${symbols}")
string(REPLACE ";" "," symbols "${symbols}")
string(REPLACE "\n" ";" lines "${symbols}")
set(found "")
foreach(line IN LISTS lines)
  # The address and the kind, then the name, and the version of a symbol
  # taken from a library.
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z?-] " "" name "${line}")
  string(REGEX REPLACE "@+[A-Za-z0-9_.]+$" "" name "${name}")
  if(name MATCHES "${pattern}" AND NOT name IN_LIST allowed)
    list(APPEND found "${line}")
  endif()
endforeach()
if(found)
  list(REMOVE_DUPLICATES found)
  list(JOIN found "\n  " shown)
  message(FATAL_ERROR "${PROGRAM} decodes pictures itself; these belong to plumtree-decoder alone:\n  ${shown}")
endif()
message(STATUS "${PROGRAM} holds no picture decoder")
