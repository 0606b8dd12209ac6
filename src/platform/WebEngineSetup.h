#pragma once

// What the web engine needs before the application object exists, and before its first view.
class WebEngineSetup {
public:
    // The engine's sandbox cannot run as root: it is turned off only then.
    static void prepareProcess();
    // Where OpenGL is drawn by the processor (a virtual display, a machine
    // without a graphics driver), the engine turns all its acceleration off
    // and draws pages in software; the views then draw them with Qt Quick's
    // software renderer as well, instead of handing every picture to that
    // OpenGL (its buffers and compiled shaders cost memory and time, for the
    // same picture). Once the application object exists, before the engine starts.
    static void prepareDrawing();
    // Starts the engine itself (its default profile): the longest single step
    // of the program's start, done on its own so that building the window is
    // left to other turns of the event loop.
    static void startEngine();
    // Hands the heap's free memory back to the system (after a browser is
    // destroyed, the allocator would otherwise keep it for the process).
    static void releaseFreedMemory();
};
