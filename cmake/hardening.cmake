# Debian's hardening for every target of the Linux build: checked string and memory calls
# (which need optimisation), a stack protector, and a relocation table made read-only once
# every symbol is bound at start. The mingw-w64 build is left as it is: there these checks
# need libssp at link and run time, and the linker flags are ELF-only.
if(NOT WIN32 AND NOT MSVC)
  add_compile_options(-fstack-protector-strong
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
