// The GLX wrappers.
#include "ogld_lib.h"
