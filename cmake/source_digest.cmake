# Writes OUT, a C++ source defining `const char* FUNCTION()` (declared in HEADER) in namespace
# NAMESPACE, which returns one digest of the files in SOURCES ('|'-separated). The file is rewritten
# only when the digest changes, so nothing rebuilds for an unchanged digest.
string(REPLACE "|" ";" _files "${SOURCES}")
set(_all "")
foreach(_file IN LISTS _files)
    file(SHA1 "${_file}" _one)
    string(APPEND _all "${_one}")
endforeach()
string(SHA1 _digest "${_all}")
set(_text "// Made by the build from the sources it digests; do not edit.\n#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\nconst char* ${FUNCTION}() {\n    return \"${_digest}\";\n}\n}  // namespace ${NAMESPACE}\n")
if(EXISTS "${OUT}")
    file(READ "${OUT}" _old)
    if(_old STREQUAL _text)
        return()
    endif()
endif()
file(WRITE "${OUT}" "${_text}")
