// The one compiled copy of the Ogg Vorbis decoder (Debian's stb); its own warnings are not ours.
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>
