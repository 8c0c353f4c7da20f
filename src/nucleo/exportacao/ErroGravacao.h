#pragma once
// The message of a court file's write that failed.
#include <QString>

// `caminho` could not be written (`erro`: the device's error text). When the disk that
// holds the file has no room left, the message says so and names the file.
QString MensagemErroGravacao(const QString &caminho, const QString &erro);
