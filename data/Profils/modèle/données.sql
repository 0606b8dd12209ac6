-- Schema of a profile's database "données.mdb" (UTF-8; read by qorv_makedb at build time).
-- Every value the program writes is text. Text compares without regard to case,
-- as the notes and site-list windows expect when they sort and filter.

CREATE TABLE "notes" (
  "Titre" TEXT COLLATE NOCASE,
  "Adresse" TEXT COLLATE NOCASE,
  "Date" TEXT COLLATE NOCASE,
  "Sélection" TEXT COLLATE NOCASE,
  "Commentaire" TEXT COLLATE NOCASE,
  "Intérêt" TEXT COLLATE NOCASE
);

CREATE TABLE "perso" (
  "Nom" TEXT COLLATE NOCASE,
  "Adresse URL" TEXT COLLATE NOCASE,
  "Rubrique" TEXT COLLATE NOCASE,
  "Commentaires" TEXT COLLATE NOCASE
);

CREATE TABLE "sites" (
  "Nom" TEXT COLLATE NOCASE,
  "Adresse URL" TEXT COLLATE NOCASE,
  "Rubrique" TEXT COLLATE NOCASE,
  "Commentaires" TEXT COLLATE NOCASE
);
