#pragma once
// The court's files are "ANSI" files: Windows-1252, one byte per character.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Every character becomes one byte; a character the code page lacks becomes "?".
QByteArray ParaAnsi(const QString &texto);
// The reverse, for reading back the previous year's files.
QString DeAnsi(const QByteArray &bytes);
// The bytes without their trailing blanks: what the database compares of a text.
QByteArrayView SemBrancosFinais(QByteArrayView bytes);
