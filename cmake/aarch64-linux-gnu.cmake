# Builds for 64-bit ARM, the CPU of nearly every Android phone, with Debian's
# cross compiler against the arm64 libraries installed beside the machine's
# own (multiarch, scripts/install-deps --arm64). The programs run under
# qemu-user, which takes the arm64 loader and libraries from /.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
# The arm64 loader lists a program's libraries when this is in its
# environment (ldd's way); -E sets it for the emulated program alone.
set(BUSKER_LIST_LIBRARIES "qemu-aarch64 -L / -E LD_TRACE_LOADED_OBJECTS=1")
# pkg-config must read the arm64 libraries' files, never the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
