#pragma once

// The published numbers of the HTML editing commands, their status values and
// the execution options, as the editor's callers use them.
namespace Decmd {

enum Command : int {
    BOLD = 5000,
    COPY = 5002,
    CUT = 5003,
    DELETECELLS = 5005,
    DELETECOLS = 5006,
    DELETEROWS = 5007,
    FINDTEXT = 5008,
    FONT = 5009,
    GETBLOCKFMT = 5011,
    GETBLOCKFMTNAMES = 5012,
    GETFONTNAME = 5013,
    GETFONTSIZE = 5014,
    HYPERLINK = 5016,
    IMAGE = 5017,
    INDENT = 5018,
    INSERTCELL = 5019,
    INSERTCOL = 5020,
    INSERTROW = 5021,
    INSERTTABLE = 5022,
    ITALIC = 5023,
    JUSTIFYCENTER = 5024,
    JUSTIFYLEFT = 5025,
    JUSTIFYRIGHT = 5026,
    MAKE_ABSOLUTE = 5028,
    MERGECELLS = 5029,
    ORDERLIST = 5030,
    OUTDENT = 5031,
    PASTE = 5032,
    REDO = 5033,
    REMOVEFORMAT = 5034,
    SELECTALL = 5035,
    SEND_TO_BACK = 5040,
    SETBLOCKFMT = 5043,
    SETFONTNAME = 5044,
    SETFONTSIZE = 5045,
    SETFORECOLOR = 5046,
    SPLITCELL = 5047,
    UNDERLINE = 5048,
    UNDO = 5049,
    UNORDERLIST = 5051,
};

// QueryStatus answers.
enum Status : int { NOTSUPPORTED = 0, DISABLED = 1, ENABLED = 3, LATCHED = 7, NINCHED = 11 };

// ExecCommand's second argument.
enum Option : int { DODEFAULT = 0, PROMPTUSER = 1, DONTPROMPTUSER = 2 };

}
