#pragma once

#include <QPrinter>

#include <memory>

// A printer made when it is first used, then kept with its settings (page
// setup, chosen printer) for the rest of the run. Making a printer looks for
// the system's printers, which nothing needs before a print command.
class LazyPrinter {
public:
    QPrinter &get()
    {
        if (!m_printer)
            m_printer = std::make_unique<QPrinter>();
        return *m_printer;
    }

private:
    std::unique_ptr<QPrinter> m_printer;
};
