#pragma once
// While a run of this program fixes data and reads its files' data, the windows of the same
// program that edit what the files read (the relationship and parameter windows) do not
// commit: a save in the middle of a run would reach some of its files and not others, or
// (with two lanes) fall between the lanes' pictures of the database. A save asked then is
// refused with GravacaoDuranteGeracao, and the edits stay pending to be saved again.
#include <QString>
#include <functional>
#include <stdexcept>

// Held by a run from its data fixes to its end (process-wide; runs may overlap).
class GeracaoEmAndamento {
public:
    GeracaoEmAndamento();  // waits for a save being committed to finish
    ~GeracaoEmAndamento();
    GeracaoEmAndamento(const GeracaoEmAndamento &) = delete;
    GeracaoEmAndamento &operator=(const GeracaoEmAndamento &) = delete;
};

// The save refused: its message says why and what to do.
class GravacaoDuranteGeracao : public std::runtime_error {
public:
    GravacaoDuranteGeracao();
    QString mensagem() const;
};

// Runs `grava` (a save, with its commit) while no run can start; throws
// GravacaoDuranteGeracao, without calling it, while a run is in progress.
void GravaForaDeGeracao(const std::function<void()> &grava);

bool HaGeracaoEmAndamento();
