#pragma once

// What the web engine needs before the application object exists.
class WebEngineSetup {
public:
    // The engine's sandbox cannot run as root: it is turned off only then.
    static void prepareProcess();
    // Hands the heap's free memory back to the system (after a browser is
    // destroyed, the allocator would otherwise keep it for the process).
    static void releaseFreedMemory();
};
