// Compiled with the browser layer's include folders: a layer below may be included.
#include "browser/frmBrowser.h"
#include "settings/Settings.h"
