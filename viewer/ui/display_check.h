#pragma once
// Making the application object without a usable display: the toolkit aborts there, so its
// fatal message is turned into a plain "cannot open the display" error and exit code 2.

#include <QApplication>
#include <memory>

namespace ombrix {

// The application object, or a report on stderr and the end of the program (exit 2) when
// no display can be opened.
std::unique_ptr<QApplication> openDisplay(int& argc, char** argv);

}  // namespace ombrix
