#pragma once

// What the web engine needs before the application object exists.
class WebEngineSetup {
public:
    // The engine's sandbox cannot run as root: it is turned off only then.
    static void prepareProcess();
};
