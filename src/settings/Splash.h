#pragma once

#include "settings/ProfileContext.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class Registry;
class SettingsLoader;
struct Settings;

// The profile chooser shown at start-up: checks the browser engine, lists the
// users and publishes the chosen profile.
class Splash : public QDialog {
    Q_OBJECT
public:
    Splash(Settings &settings, SettingsLoader &loader, const Registry &registry,
           const QString &appDir, QWidget *parent = nullptr);

    // The load step. False when the browser engine is too old: the message has
    // been shown and the program must end without showing any window.
    bool Load();

    // Load, then wait for "OK". nullopt when the program must end.
    std::optional<ProfileContext> run();

    void cmdOK_Click();
    const ProfileContext &context() const { return m_context; }

    QComboBox *Combo1 = nullptr;
    QPushButton *cmdOK = nullptr;
    QLabel *Picture1 = nullptr;

public slots:
    void reject() override;   // Escape does not get past the chooser

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Settings &m_settings;
    SettingsLoader &m_loader;
    const Registry &m_registry;
    QString m_appDir;
    ProfileContext m_context;
    bool m_published = false;
};
