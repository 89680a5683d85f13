/*
 * Works out the window part's path from text alone, touching no file.
 */
#include "module/window_part.h"

CString WindowPartPath(const CString& libraryPath) {
    const int slash = libraryPath.ReverseFind(u'/');
    const int dot = libraryPath.ReverseFind(u'.');
    // A dot counts only after the last slash: "/a.b/lib" gives "/a.b/lib.gui.so".
    return (dot > slash ? libraryPath.Left(dot) : libraryPath) + u".gui.so";
}
