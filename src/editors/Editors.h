#pragma once

class frmBrowser;

// The docked editors: the HTML editor with its commands, pop-up menu and
// insert-table dialog, the text editor's place, the editor tool bar and the
// menu "Editeurs".
namespace Editors {

void install(frmBrowser &window);

}
