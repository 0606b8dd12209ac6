#pragma once

class EditorDock;
class frmBrowser;

// The docked editors: the HTML editor with its commands, pop-up menu and
// insert-table dialog, the text editor's place, the editor tool bar and the
// menu "Editeurs".
namespace Editors {

// Called once, after the window is made and before its load step. The dock
// holds the editors' other parts.
EditorDock &install(frmBrowser &window);

}
