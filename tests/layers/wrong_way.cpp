// Compiled with the browser layer's include folders: a layer above must not be found.
#include "browser/frmBrowser.h"
#include "guide/Guide.h"
