#pragma once

class QCoreApplication;

// Qt's own French texts, so that standard buttons read "Oui", "Non", "Annuler".
class Translations {
public:
    // Loads qtbase_fr.qm from Qt's translations folder into a translator owned
    // by the application. Does nothing when the file cannot be loaded.
    static void installFrench(QCoreApplication &app);
};
