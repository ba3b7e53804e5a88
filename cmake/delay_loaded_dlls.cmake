# System DLLs the program loads when it first calls into them rather than
# before it starts, so that the splash is up without waiting for the common
# controls, the shell and COM to load and set themselves up. Each gets an
# import library of the delay-loading kind, made here from the names in
# mingw's ordinary import library of that DLL; linking it ahead of the
# ordinary one makes every call go through it.
find_program(VORN_DLLTOOL NAMES x86_64-w64-mingw32-dlltool REQUIRED)

# vorn_delay_import_libraries(OUT DLL...): the delay-loading import
# libraries of the named DLLs ("comctl32" ...), in OUT.
function(vorn_delay_import_libraries out)
  set(folder "${CMAKE_BINARY_DIR}/delay-import")
  file(MAKE_DIRECTORY "${folder}")
  set(libraries)
  foreach(dll ${ARGN})
    find_library(VORN_IMPORT_${dll} NAMES lib${dll}.a REQUIRED)
    set(library "${folder}/lib${dll}_delay.a")
    if(NOT EXISTS "${library}" OR "${VORN_IMPORT_${dll}}" IS_NEWER_THAN "${library}")
      execute_process(COMMAND "${CMAKE_NM}" "${VORN_IMPORT_${dll}}" OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
      string(REGEX MATCHALL " I __imp_[^\r\n]+" imports "${symbols}")
      list(TRANSFORM imports REPLACE " I __imp_" "")
      list(REMOVE_DUPLICATES imports)
      list(JOIN imports "\n" exports)
      file(WRITE "${folder}/${dll}.def" "LIBRARY ${dll}.dll\nEXPORTS\n${exports}\n")
      execute_process(COMMAND "${VORN_DLLTOOL}" -d "${folder}/${dll}.def" -D "${dll}.dll" -y "${library}"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
    list(APPEND libraries "${library}")
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()
