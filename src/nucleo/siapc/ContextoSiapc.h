#pragma once
// What a SIAPC run is about, fixed once the user's choices are valid: the year and the
// bimester's dates, the entity or group with its CNPJ, name and type, the folders and
// the unit's settings (TCERS_PARAM). Every writer reads it and none changes it.
#include "firebird/ParametrosNomeados.h"
#include "exportacao/ConducaoExportacao.h"
#include "siapc/LayoutSiapc.h"

#include <QDate>
#include <QList>
#include <QString>

// The choices as the user gave them (the window's controls, radiv-cli's options); the
// entity code and the output folder are EscolhasExportacao's.
struct EscolhasSiapc : EscolhasExportacao {
    int Bimestre = 0;       // 1 to 6; 0 when none was chosen
    bool PorGrupo = false;  // "GRUPO DE ENTIDADE"
    QString Grupo;          // the group code as typed
    QString CaminhoAnt;     // folder of the previous year's December files
};

// The months and dates of a bimester of `ano`; all zero and invalid outside 1 to 6.
struct PeriodoBimestre {
    int Mes_Inicio = 0, Mes_Fim = 0;
    QDate DtIni, DtFim;
    QString sDtIni, sDtFim; // dd.mm.yyyy (the header's dates)
};
PeriodoBimestre PeriodoDoBimestre(int ano, int bimestre);

struct ContextoSiapc {
    QString ANO;           // CADCLI.MEXER
    int Bimestre = 0;
    int Mes_Inicio = 0, Mes_Fim = 0;
    QDate DtIni, DtFim;
    QString sDtIni, sDtFim;
    QString CaminhoTXT;    // output folder, ending with the separator
    QString CaminhoTXTAnt; // previous year's December files, ending with the separator

    bool PorGrupo = false;
    QString Grupo;             // the group's code as chosen (the year's history names it)
    qint64 CodigoEmpresa = 0;  // the entity (entity mode)
    QList<qint64> Entidades;   // the entity, or the group's entities
    // " AND TABEMPRESA.EMPRESA = :EMPRESA " or " AND (TABEMPRESA.EMPRESA=1 OR ...)": the
    // group's codes are whole numbers read from the database.
    QString FILTRO_EMPRESA;
    QString CNPJ;
    QString NOMEENTIDADE;
    int TIPO_ENTIDADE = 0;

    // Settings of the unit (TCERS_PARAM).
    QString CAMPO_CONTA = QStringLiteral("a.CONTA,");
    QString PARAM_SIAPC = QStringLiteral("V");
    QString PARAM_RELAC_FICHA = QStringLiteral("N");
    QString PARAM_RUBZEROS = QStringLiteral("0");

    // The values the statements name: INICIO, FIM (the bimester), INICIO_ANO (1 January),
    // EMPRESA (entity mode).
    fb::ValoresNomeados Valores() const;
    // FILTRO_EMPRESA with every "TABEMPRESA" replaced by the query's alias for the table
    // whose EMPRESA identifies the entity.
    QString FiltroEmpresa(const QString &alias) const;
    ParametrosCampos Parametros() const { return {PARAM_SIAPC, PARAM_RUBZEROS, ANO}; }
};
