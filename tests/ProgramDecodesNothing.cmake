# Fails when the program itself holds a picture loader or the decoder's
# code: a picture file's bytes are decoded only in the children of
# plumtree-decoder, and a later change must not bring decoding back.
#   cmake -DPROGRAM=<plumtree> -DNM=<nm> -P tests/ProgramDecodesNothing.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT NM)
  find_program(NM nm)
endif()
execute_process(COMMAND "${NM}" -C "${PROGRAM}" OUTPUT_VARIABLE symbols ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} ${PROGRAM} failed: ${errors}")
endif()
string(REGEX MATCHALL "[^\n]*(gdk_pixbuf_loader|DecodeAndReply|PreparePixbufLoaders|ServeDecoder|PngEndWatch)[^\n]*"
       found "${symbols}")
if(found)
  list(JOIN found "\n  " shown)
  message(FATAL_ERROR "${PROGRAM} decodes pictures itself; these belong to plumtree-decoder alone:\n  ${shown}")
endif()
message(STATUS "${PROGRAM} holds no picture loader")
