# mold links the app library and the test programs several times faster than the default linker;
# it is used whenever the compiler can find it (Debian package mold).
option(CORVANE_MOLD "Link with mold when it is installed" ON)
if(CORVANE_MOLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=mold CORVANE_HAS_MOLD)
  if(CORVANE_HAS_MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endif()

# A program linked to the app library is not relinked when only the library's code changes: the
# dynamic loader binds it at start, so a rebuild after editing a module relinks the library alone.
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
