# The udev rule that lets the user at the seat open the collectors over USB HID.
# `cmake --install` puts it where udev reads it for a system installation: /usr/lib/udev/rules.d
# for the prefix /usr (a package), /etc/udev/rules.d for /usr/local. For any other prefix, or
# when that folder cannot be written (an installation without root), it goes below the prefix
# (lib/udev/rules.d), where udev does not look, and a note says how to enable it; the
# installation goes on either way.
install(CODE "set(KORU_REGRA_UDEV \"${PROJECT_SOURCE_DIR}/src/device/udev/70-koru-coletores.rules\")")
install(CODE [[
  set(_local "${CMAKE_INSTALL_PREFIX}/lib/udev/rules.d")
  set(_sistema "")
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(_sistema "/usr/lib/udev/rules.d")
  elseif(CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
    set(_sistema "/etc/udev/rules.d")
  endif()
  set(_pasta "${_local}")
  if(_sistema)
    if(DEFINED ENV{DESTDIR} AND NOT "$ENV{DESTDIR}" STREQUAL "")
      set(_pasta "${_sistema}")
    else()
      execute_process(COMMAND sh -c "mkdir -p '${_sistema}' 2>/dev/null && test -w '${_sistema}'"
                      RESULT_VARIABLE _rc)
      if(_rc EQUAL 0)
        set(_pasta "${_sistema}")
      endif()
    endif()
  endif()
  file(INSTALL DESTINATION "${_pasta}" TYPE FILE FILES "${KORU_REGRA_UDEV}")
  if(_pasta STREQUAL _local)
    message(STATUS "The collectors' udev rule is in ${_local}; to open them over USB without root, "
                   "copy it into /etc/udev/rules.d as root and run: udevadm control --reload-rules")
  elseif(NOT DEFINED ENV{DESTDIR} OR "$ENV{DESTDIR}" STREQUAL "")
    execute_process(COMMAND udevadm control --reload-rules OUTPUT_QUIET ERROR_QUIET)
    execute_process(COMMAND udevadm trigger --subsystem-match=usb --attr-match=idVendor=04d8 OUTPUT_QUIET ERROR_QUIET)
  endif()
]])
