#pragma once

// What the web engine needs before the application object exists.
class WebEngineSetup {
public:
    // The engine's sandbox cannot run as root: it is turned off only then.
    static void prepareProcess();
    // Starts the engine itself (its default profile): the longest single step
    // of the program's start, done on its own so that building the window is
    // left to other turns of the event loop.
    static void startEngine();
    // Hands the heap's free memory back to the system (after a browser is
    // destroyed, the allocator would otherwise keep it for the process).
    static void releaseFreedMemory();
};
