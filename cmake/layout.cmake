# Lays out what the build produces:
#  - build/dist/: the program as a user installs it (vorn.exe and the sample
#    series in VORN\ beside it);
#  - <build>/prefix-files/: what scripts/make-prefix.sh puts into the project's
#    Wine prefix (the shell stand-ins and the pictures of Windows' own
#    Web\Wallpaper folder).
set(SAMPLES_OUT "${VORN_GENERATED}/samples")
add_custom_command(
  OUTPUT "${SAMPLES_OUT}/stamp"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${SAMPLES_OUT}/VORN" "${SAMPLES_OUT}/WebWallpaper"
  COMMAND "${VORN_SAMPLES}" "${SAMPLES_OUT}/VORN" "${SAMPLES_OUT}/WebWallpaper"
  COMMAND "${CMAKE_COMMAND}" -E touch "${SAMPLES_OUT}/stamp"
  DEPENDS host_tools "${VORN_SAMPLES}"
  COMMENT "Rendering the sample series")

add_custom_target(dist ALL
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${VORN_DIST}"
  COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:vorn>" "${VORN_DIST}/vorn.exe"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${VORN_DIST}/VORN"
  COMMAND "${CMAKE_COMMAND}" -E copy_directory "${SAMPLES_OUT}/VORN" "${VORN_DIST}/VORN"
  DEPENDS vorn "${SAMPLES_OUT}/stamp")

set(PREFIX_FILES "${CMAKE_BINARY_DIR}/prefix-files")
add_custom_target(prefix_files ALL
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${PREFIX_FILES}/vorn-standins"
  COMMAND "${CMAKE_COMMAND}" -E copy ${VORN_STANDIN_FILES} "$<TARGET_FILE:tour>" "${PREFIX_FILES}/vorn-standins/"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${PREFIX_FILES}/WebWallpaper"
  COMMAND "${CMAKE_COMMAND}" -E copy_directory "${SAMPLES_OUT}/WebWallpaper" "${PREFIX_FILES}/WebWallpaper"
  DEPENDS shellstandins desktop browser tour "${SAMPLES_OUT}/stamp")
