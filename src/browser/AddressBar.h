#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class AddressList;
class Registry;
class VisitedAddresses;
class frmBrowser;

// The address bar `cboAddress` of the main window: Enter navigates the active
// tab to the text as typed, a choice from the list navigates and moves the
// focus to the page, and typing completes the text from the list. Its list
// holds the typed addresses of the registry first, then each visited address once.
class AddressBar : public QObject {
    Q_OBJECT
public:
    explicit AddressBar(frmBrowser &window);

    // Inline completion: the first entry of `list` that begins with `text`
    // (case ignored) lends its tail; the typed characters keep their case and
    // the tail is selected. An empty text, or no entry, leaves the text alone.
    struct Completion {
        QString text;
        int selStart = 0;
        int selLength = 0;
        bool operator==(const Completion &) const = default;
    };
    static Completion complete(const QString &text, const AddressList &list);

    // The typed addresses "url0", "url1"... of the registry, up to the first
    // missing one after url0 (a value that is not text counts as missing).
    static QStringList typedUrls(const Registry &registry);
    // Puts the typed addresses at the front of the list (once, at start-up).
    void GetTypedURLs();

    // The key-press step, with the character code of the key: 13 navigates the
    // active tab to the address text unchanged; 8 (Backspace) turns completion
    // off until the next character key.
    void addressKeyPress(int code);

    // The address list, in order, as the combo holds it.
    const QStringList &listEntries() const;
    // Whether every entry is in the completion index (a long list is indexed on another thread).
    bool listIndexed() const;

private:
    void changeStep();
    // The list fed from the visited addresses: every one of them listed once.
    void feedList();
    void choiceStep();
    // Runs `change` of the list, the text and selection of the bar kept as they were.
    void keepingText(const std::function<void()> &change);
    bool eventFilter(QObject *watched, QEvent *event) override;

    frmBrowser &m_window;
    AddressList *m_list;     // the combo's model
    bool m_typing = false;   // the change comes from a character key the user typed
    bool m_changing = false; // the change step is editing the text itself
    // The visited-address list as the change step last left it (duplicates
    // removed, every entry listed): while it stays so, there is nothing to redo;
    // once it changed, only the addresses added since are listed.
    const VisitedAddresses *m_fedFrom = nullptr;
    std::optional<quint64> m_fedRevision;
    // A change came while the visited addresses were still being read: the list
    // is fed once they are, or before the next keystroke completes.
    bool m_feedOwed = false;
};
