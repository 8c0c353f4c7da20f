// The relationship gaps of the database, checked before a run: the columns the writers read
// and the relationship windows of this program fill in.
#include "firebird/Firebird.h"
#include "verificacao/Regras.h"
#include "verificacao/Verificacao.h"

namespace verificacao {

namespace {
// " and <coluna> in (1, 3)" for the run's entities; empty for all.
QString filtroEmpresas(const QString &coluna, const QList<qint64> &empresas)
{
    // An empty list must add nothing, as "in ()" is not valid SQL.
    if (empresas.isEmpty())
        return {};
    QStringList codigos;
    for (qint64 e : empresas)
        codigos.append(QString::number(e));
    // Begins with " and ", so it can only follow an existing condition. The codes are integers
    // written out as text: 1 and 3 on d.EMPRESA give " and d.EMPRESA in (1, 3)".
    return QStringLiteral(" and ") + coluna + QStringLiteral(" in (") + codigos.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// One finding per unit. The entity filter works through DESDIS, as the query tests no entity
// column on TABUNIDADE itself.
void unidadesSemCodigo(fb::Conexao &con, const QList<qint64> &empresas, QList<Achado> &achados)
{
    fb::Consulta q(con);
    // Null is tested apart because trim of a null is null and never equals ''. With entities
    // chosen, a unit needs at least one DESDIS row of theirs; with none chosen, units without any
    // such row are listed too. Using exists instead of a join keeps a unit with many rows from
    // repeating.
    q.abre(QStringLiteral("select u.ORGAO, u.UNIDADE, u.NOME from TABUNIDADE u"
                          " where u.PODER < 90 and (u.CODTCE is null or trim(u.CODTCE) = '')")
           + (empresas.isEmpty() ? QString()
                                 : QStringLiteral(" and exists (select 1 from DESDIS d where d.CODLO = u.CODLO")
                                       + filtroEmpresas(QStringLiteral("d.EMPRESA"), empresas) + QLatin1Char(')'))
           + QStringLiteral(" order by u.ORGAO, u.UNIDADE"));
    for (; !q.fim(); q.proxima()) {
        // Organ and unit are trimmed before joining, so "02 " and "01" give "02.01".
        const QString codigo = q.texto(0).trimmed() + QLatin1Char('.') + q.texto(1).trimmed();
        achados.append(NovoAchado("unidade-sem-codigo-tce", QStringLiteral("PAGAMENT.txt, UNIORCAM.TXT"), 0, codigo,
                                  QStringLiteral("A unidade orçamentária %1 (%2) não tem o código do TCE: os seus "
                                                 "pagamentos ficam fora do PAGAMENT e ela fora do UNIORCAM.")
                                      .arg(codigo, q.texto(2).trimmed())));
    }
}

void receitasSemTipo(fb::Conexao &con, const QList<qint64> &empresas, QList<Achado> &achados)
{
    fb::Consulta q(con);
    // The parentheses around the two null-or-blank tests are needed: "and" binds tighter than
    // "or", so without them the entity filter would apply only to the blank test and rows with a
    // null type would come from all entities.
    q.abre(QStringLiteral("select r.FICHA, r.CODRE, r.EMPRESA from RECDIS r"
                          " where (r.TIPO_TCE is null or trim(r.TIPO_TCE) = '')")
           + filtroEmpresas(QStringLiteral("r.EMPRESA"), empresas) + QStringLiteral(" order by r.CODRE, r.FICHA"));
    // One finding per RECDIS row, keyed by CODRE; rows sharing that code are told apart by the
    // ficha and entity in the message.
    for (; !q.fim(); q.proxima())
        achados.append(NovoAchado("receita-sem-tipo-tce", QStringLiteral("BAL_REC.txt, RECEITA.txt"), 0,
                                  q.texto(1).trimmed(),
                                  QStringLiteral("A receita %1 (ficha %2, entidade %3) não tem a unidade orçamentária "
                                                 "do TCE: o BAL_REC e o RECEITA a escrevem com zeros.")
                                      .arg(q.texto(1).trimmed(), q.texto(0), q.texto(2))));
}

// Lists only models that some document uses, so an unused one without classification raises
// nothing. The entities are not taken into account.
void modelosSemClassificacao(fb::Conexao &con, QList<Achado> &achados)
{
    fb::Consulta q(con);
    q.abre(QStringLiteral("select m.CODIGO, m.TITULO, m.CONTROLE from MODELO_RTF m"
                          " where (m.CLASSIFICACAO_TCE is null or trim(m.CLASSIFICACAO_TCE) = '')"
                          " and exists (select 1 from DOCUMENTOS_RTF d where d.TIPO = m.CODIGO)"
                          " order by m.CODIGO"));
    for (; !q.fim(); q.proxima()) {
        // Chooses both the files named and the place given for the correction. Any CONTROLE other
        // than CONTRATO, a blank one included, falls to the tender side.
        const bool contrato = q.texto(2).trimmed() == QLatin1String("CONTRATO");
        achados.append(NovoAchado("modelo-sem-classificacao",
                                  contrato ? QStringLiteral("EVENTO_CON.txt, DOCUMENTO_CON.txt")
                                           : QStringLiteral("EVENTO_LIC.txt, DOCUMENTO_LIC.txt"),
                                  0, q.texto(0),
                                  QStringLiteral("O modelo de documento %1 (%2) não tem a classificação do TCE: os "
                                                 "seus documentos saem sem fase, evento e tipo.")
                                      .arg(q.texto(0), q.texto(1).trimmed()),
                                  contrato ? QStringLiteral("Documentos de Contrato")
                                           : QStringLiteral("Documentos de Licitação")));
    }
}

// Considers only materials present in CADPROLIC; exists gives one finding per material however
// many rows there refer to it.
void materiaisSemUnidade(fb::Conexao &con, QList<Achado> &achados)
{
    fb::Consulta q(con);
    q.abre(QStringLiteral("select p.CADPRO, p.DISC1 from CADEST p"
                          " where (p.UNIDTCE is null or trim(p.UNIDTCE) = '')"
                          " and exists (select 1 from CADPROLIC l where l.CADPRO = p.CADPRO)"
                          " order by p.CADPRO"));
    // The description is cut to 60 characters to keep the message short; the code stays whole, as
    // it is the finding's key.
    for (; !q.fim(); q.proxima())
        achados.append(NovoAchado("material-sem-unidade-tce", QStringLiteral("ITEM.txt"), 0, q.texto(0).trimmed(),
                                  QStringLiteral("O material %1 (%2) não tem a unidade de medida do TCE: os seus "
                                                 "itens saem sem ela.")
                                      .arg(q.texto(0).trimmed(), q.texto(1).trimmed().left(60))));
}
} // namespace

QList<Achado> LacunasRelacionamento(fb::Conexao &conexao, Familia familia, const QList<qint64> &empresas)
{
    QList<Achado> achados;
    if (familia == Familia::Siapc) {
        unidadesSemCodigo(conexao, empresas, achados);
        receitasSemTipo(conexao, empresas, achados);
    } else {
        modelosSemClassificacao(conexao, achados);
        materiaisSemUnidade(conexao, achados);
    }
    return achados;
}

} // namespace verificacao
