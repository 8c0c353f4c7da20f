#pragma once
// For the windows that open a workbook: the desktop's "open this file" taken while the
// object lives (nothing is launched), and a workbook read back as its sheets' row counts
// (tests/cli/le-planilha.py, as a user's spreadsheet program reads it).
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>

class AbridorArquivos : public QObject {
    Q_OBJECT
public:
    AbridorArquivos();
    ~AbridorArquivos() override;
    QList<QUrl> abertos;
public Q_SLOTS:
    void abre(const QUrl &url) { abertos.append(url); }
};

// Sheet name -> rows (the names' row included); empty when the workbook cannot be read.
QMap<QString, int> AbasDaPlanilha(const QString &xlsx);

// Lines of a court file (its last line, the SIAPC trailer, has no line end).
int LinhasDoArquivo(const QString &caminho);
