/*
 * Makes up people, companies, addresses and documents for the demo data by picking from fixed word
 * lists and drawing digits. The random choices come from the Aleatorio the caller passes in, and
 * the only data kept here is constant tables. CPF and CNPJ share one path: draw or assemble the
 * base digits as text, compute two check digits through digitoMod11, then cut the result into the
 * usual mask. BairroPorIndice uses no random source and depends on the order of its list.
 */
#include "demo/NomesDemo.h"

namespace demo {

namespace {
// The lists in this namespace are built during static initialisation, so code that runs before
// main in another source file must not call the functions that use them.
const QList<QString> kNomesMasculinos = {
    QStringLiteral("João"),    QStringLiteral("José"),     QStringLiteral("Antônio"),  QStringLiteral("Luís"),
    QStringLiteral("Sérgio"),  QStringLiteral("Fábio"),    QStringLiteral("Márcio"),   QStringLiteral("André"),
    QStringLiteral("Vinícius"), QStringLiteral("Cláudio"), QStringLiteral("Mário"),    QStringLiteral("Rogério"),
    QStringLiteral("Carlos"),  QStringLiteral("Paulo"),    QStringLiteral("Ricardo"),  QStringLiteral("Eduardo"),
    QStringLiteral("Gustavo"), QStringLiteral("Leonardo"), QStringLiteral("Guilherme"), QStringLiteral("Otávio"),
    QStringLiteral("Valmir"),  QStringLiteral("Ivo"),      QStringLiteral("Darci"),    QStringLiteral("Jânio"),
};
const QList<QString> kNomesFemininos = {
    QStringLiteral("Maria"),    QStringLiteral("Márcia"),   QStringLiteral("Cláudia"),  QStringLiteral("Lúcia"),
    QStringLiteral("Inês"),     QStringLiteral("Conceição"), QStringLiteral("Patrícia"), QStringLiteral("Fernanda"),
    QStringLiteral("Letícia"),  QStringLiteral("Débora"),   QStringLiteral("Vânia"),    QStringLiteral("Sônia"),
    QStringLiteral("Juliana"),  QStringLiteral("Ana"),      QStringLiteral("Beatriz"),  QStringLiteral("Camila"),
    QStringLiteral("Rosângela"), QStringLiteral("Simone"),  QStringLiteral("Neusa"),    QStringLiteral("Tânia"),
    QStringLiteral("Gislaine"), QStringLiteral("Elisângela"), QStringLiteral("Luíza"),  QStringLiteral("Helena"),
};
// The entries must stay distinct and their number must not be 1 or 7: NomePessoa moves seven
// places on to replace a repeated surname, and would land on the same one again.
const QList<QString> kSobrenomes = {
    QStringLiteral("Gonçalves"), QStringLiteral("Araújo"),   QStringLiteral("Magalhães"), QStringLiteral("Simões"),
    QStringLiteral("Brandão"),   QStringLiteral("Bortolini"), QStringLiteral("Dal Molin"), QStringLiteral("Schneider"),
    QStringLiteral("Müller"),    QStringLiteral("Bertoldi"), QStringLiteral("Zanella"),   QStringLiteral("Scherer"),
    QStringLiteral("Klein"),     QStringLiteral("Weber"),    QStringLiteral("Fritsch"),   QStringLiteral("Grando"),
    QStringLiteral("Rossetto"),  QStringLiteral("Tomazelli"), QStringLiteral("da Silva"), QStringLiteral("dos Santos"),
    QStringLiteral("Pereira"),   QStringLiteral("Conceição"), QStringLiteral("Antunes"),  QStringLiteral("Guimarães"),
    QStringLiteral("Lângaro"),   QStringLiteral("Sehn"),     QStringLiteral("Wendt"),     QStringLiteral("Thomé"),
    QStringLiteral("Lopes"),     QStringLiteral("Machado"),  QStringLiteral("Rodrigues"), QStringLiteral("Fagundes"),
};
const QList<QString> kPalavrasEmpresa = {
    QStringLiteral("Estrela do Sul"), QStringLiteral("Serrana"),      QStringLiteral("Missões"),
    QStringLiteral("Vale do Taquari"), QStringLiteral("Pampa"),       QStringLiteral("Coxilha"),
    QStringLiteral("Planalto"),       QStringLiteral("Gaúcha"),       QStringLiteral("Campanha"),
    QStringLiteral("Serra Verde"),    QStringLiteral("Progresso"),    QStringLiteral("São João"),
    QStringLiteral("Santa Rita"),     QStringLiteral("Imigrante"),    QStringLiteral("Aliança"),
    QStringLiteral("União"),          QStringLiteral("Horizonte"),    QStringLiteral("Figueira"),
    QStringLiteral("Araucária"),      QStringLiteral("Ipê Amarelo"),  QStringLiteral("Butiá"),
    QStringLiteral("Rio Pardo"),      QStringLiteral("Jacuí"),        QStringLiteral("Guaíba"),
};
// Handed out by reference through RamosEmpresa. The entries open the company name, so they are
// written as they should appear there.
const QList<QString> kRamos = {
    QStringLiteral("Papelaria"),          QStringLiteral("Comercial de Alimentos"), QStringLiteral("Construtora"),
    QStringLiteral("Auto Peças"),         QStringLiteral("Farmácia"),               QStringLiteral("Transportes"),
    QStringLiteral("Informática"),        QStringLiteral("Engenharia"),             QStringLiteral("Distribuidora de Medicamentos"),
    QStringLiteral("Materiais de Construção"), QStringLiteral("Posto de Combustíveis"), QStringLiteral("Gráfica"),
    QStringLiteral("Serviços de Limpeza"), QStringLiteral("Consultoria"),           QStringLiteral("Laboratório de Análises Clínicas"),
    QStringLiteral("Mecânica"),           QStringLiteral("Móveis e Equipamentos"),  QStringLiteral("Uniformes"),
};
// Ltda is repeated on purpose as a weight: it holds 3 of the 7 places, against 1 for each other
// suffix.
const QList<QString> kSufixos = {QStringLiteral("Ltda"), QStringLiteral("Ltda"), QStringLiteral("Ltda"),
                                 QStringLiteral("ME"),   QStringLiteral("EPP"),  QStringLiteral("S.A."),
                                 QStringLiteral("EIRELI")};
const QList<QString> kLogradouros = {
    QStringLiteral("Rua Sete de Setembro"),     QStringLiteral("Avenida Borges de Medeiros"),
    QStringLiteral("Rua Júlio de Castilhos"),   QStringLiteral("Rua Marechal Floriano"),
    QStringLiteral("Avenida Presidente Vargas"), QStringLiteral("Rua Bento Gonçalves"),
    QStringLiteral("Rua Tiradentes"),           QStringLiteral("Rua Duque de Caxias"),
    QStringLiteral("Rua General Osório"),       QStringLiteral("Rua Coronel Pillar"),
    QStringLiteral("Travessa São José"),        QStringLiteral("Rua Quinze de Novembro"),
    QStringLiteral("Avenida Farrapos"),         QStringLiteral("Rua Padre Anchieta"),
    QStringLiteral("Rua Érico Veríssimo"),      QStringLiteral("Rua Venâncio Aires"),
    QStringLiteral("Estrada Municipal Linha Três"), QStringLiteral("Rua Gaspar Martins"),
};
// Order matters here: BairroPorIndice maps an index to a position, so inserting or moving an entry
// renames the bairros of the indexes after it.
const QList<QString> kBairros = {
    QStringLiteral("Centro"),       QStringLiteral("São José"),    QStringLiteral("Navegantes"),
    QStringLiteral("Santo Antônio"), QStringLiteral("Vila Nova"),  QStringLiteral("Progresso"),
    QStringLiteral("Operário"),     QStringLiteral("Bela Vista"),  QStringLiteral("Imigrante"),
    QStringLiteral("Floresta"),     QStringLiteral("São Cristóvão"), QStringLiteral("Conceição"),
    QStringLiteral("Medianeira"),   QStringLiteral("Glória"),      QStringLiteral("Bom Fim"),
    QStringLiteral("Santa Terezinha"), QStringLiteral("Parque dos Ipês"), QStringLiteral("Jardim América"),
    QStringLiteral("Linha Bonita"), QStringLiteral("Esquina Gaúcha"),
};

// The number is built as text because leading zeros count: as an integer, "012345678" would lose a
// digit and shift the weights of the check digits.
QString digitos(Aleatorio &r, int n)
{
    QString s;
    s.reserve(n);
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + r.inteiro(0, 9));
    return s;
}

// Multiplies each digit by the weight in the same position, adds up and takes the remainder by 11.
// `d` must hold only digits, and `pesos` needs at least as many entries as `d` has characters.
QChar digitoMod11(const QString &d, const QList<int> &pesos)
{
    int soma = 0;
    for (int i = 0; i < d.size(); ++i)
        soma += d.at(i).digitValue() * pesos.at(i);
    const int resto = soma % 11;
    // Remainders 0 and 1 give the digit 0, because 11 - resto would be 11 or 10 and not fit in one
    // character. A remainder of 2 gives 9, and 10 gives 1.
    return QChar(u'0' + (resto < 2 ? 0 : 11 - resto));
}
} // namespace

const QList<Cidade> &Cidades()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The demo municipality appears twice to hold 2 of the 17 places. Its "95890" repeats
    // the first five digits of Municipio::cep(), so the two must change together.
    static const QList<Cidade> lista = {
        {QStringLiteral("Porto Alegre"), QStringLiteral("RS"), 4314902, QStringLiteral("90010"), QStringLiteral("51")},
        {QStringLiteral("Caxias do Sul"), QStringLiteral("RS"), 4305108, QStringLiteral("95010"), QStringLiteral("54")},
        {QStringLiteral("Pelotas"), QStringLiteral("RS"), 4314407, QStringLiteral("96010"), QStringLiteral("53")},
        {QStringLiteral("Santa Maria"), QStringLiteral("RS"), 4316907, QStringLiteral("97010"), QStringLiteral("55")},
        {QStringLiteral("Passo Fundo"), QStringLiteral("RS"), 4314100, QStringLiteral("99010"), QStringLiteral("54")},
        {QStringLiteral("Santa Cruz do Sul"), QStringLiteral("RS"), 4316808, QStringLiteral("96810"), QStringLiteral("51")},
        {QStringLiteral("Lajeado"), QStringLiteral("RS"), 4311403, QStringLiteral("95900"), QStringLiteral("51")},
        {QStringLiteral("Novo Hamburgo"), QStringLiteral("RS"), 4313409, QStringLiteral("93310"), QStringLiteral("51")},
        {QStringLiteral("São Leopoldo"), QStringLiteral("RS"), 4318705, QStringLiteral("93010"), QStringLiteral("51")},
        {QStringLiteral("Ijuí"), QStringLiteral("RS"), 4310207, QStringLiteral("98700"), QStringLiteral("55")},
        {QStringLiteral("Erechim"), QStringLiteral("RS"), 4307005, QStringLiteral("99700"), QStringLiteral("54")},
        {QStringLiteral("Bento Gonçalves"), QStringLiteral("RS"), 4302105, QStringLiteral("95700"), QStringLiteral("54")},
        {Municipio::nome(), QStringLiteral("RS"), Municipio::ibge(), QStringLiteral("95890"), Municipio::ddd()},
        {Municipio::nome(), QStringLiteral("RS"), Municipio::ibge(), QStringLiteral("95890"), Municipio::ddd()},
        {QStringLiteral("Florianópolis"), QStringLiteral("SC"), 4205407, QStringLiteral("88010"), QStringLiteral("48")},
        {QStringLiteral("Curitiba"), QStringLiteral("PR"), 4106902, QStringLiteral("80010"), QStringLiteral("41")},
        {QStringLiteral("São Paulo"), QStringLiteral("SP"), 3550308, QStringLiteral("01310"), QStringLiteral("11")},
    };
    return lista;
}

QString NomePessoa(Aleatorio &r)
{
    const QString primeiro = r.chance(50) ? r.escolhe(kNomesMasculinos) : r.escolhe(kNomesFemininos);
    QString s1 = r.escolhe(kSobrenomes);
    QString s2 = r.escolhe(kSobrenomes);
    // A repeated surname is replaced without another draw: the one seven places further on,
    // wrapping at the end of the list. With 32 entries, index 30 (Rodrigues) leads to 37 % 32 = 5,
    // Bortolini.
    if (s2 == s1)
        s2 = kSobrenomes.at((kSobrenomes.indexOf(s1) + 7) % kSobrenomes.size());
    return primeiro + QLatin1Char(' ') + s1 + QLatin1Char(' ') + s2;
}

const QList<QString> &RamosEmpresa()
{
    return kRamos;
}

QString NomeEmpresa(Aleatorio &r, const QString &ramo)
{
    // `ramo` is used as given and not checked against RamosEmpresa. "Papelaria" may become
    // "Papelaria Serrana ME".
    return ramo + QLatin1Char(' ') + r.escolhe(kPalavrasEmpresa) + QLatin1Char(' ') + r.escolhe(kSufixos);
}

QString Logradouro(Aleatorio &r)
{
    // Only the street comes back; a house number is left to the caller.
    return r.escolhe(kLogradouros);
}

QString Bairro(Aleatorio &r)
{
    return r.escolhe(kBairros);
}

QString BairroPorIndice(int i)
{
    // Indexes past the end start the list again with a round number, so names do not repeat. With
    // 20 entries, 0 is "Centro", 20 is "Centro 2" and 41 is "São José 3". `i` must not be
    // negative, as the remainder would then be an invalid position.
    const QString nome = kBairros.at(i % kBairros.size());
    const int volta = i / int(kBairros.size());
    return volta == 0 ? nome : QStringLiteral("%1 %2").arg(nome).arg(volta + 1);
}

QString DigitosCpf(const QString &noveDigitos)
{
    // Needs exactly nine digits without punctuation. The first check digit is appended before the
    // second is computed, since the second covers it too. For 123456789 the sums are 210
    // (remainder 1, digit 0) and 255 (remainder 2, digit 9), giving "09".
    QString d = noveDigitos;
    d += digitoMod11(d, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    d += digitoMod11(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return d.right(2);
}

QString DigitosCnpj(const QString &dozeDigitos)
{
    // Needs exactly twelve digits. Read from the right, the weights run from 2 to 9 and start
    // again at 2. For 123456780001 the first sum is 222 (remainder 2, digit 9); with that 9
    // appended the second is 237 (remainder 6, digit 5), giving "95".
    QString d = dozeDigitos;
    d += digitoMod11(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    d += digitoMod11(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return d.right(2);
}

QString Cpf(Aleatorio &r)
{
    const QString d = digitos(r, 9);
    const QString v = DigitosCpf(d);
    // The mask is added last, because the check digits are computed on bare digits.
    return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), v);
}

QString Cnpj(Aleatorio &r, const QString &raiz, int filial)
{
    // A given `raiz` must be eight bare digits. It makes several bodies share one root and differ
    // only in `filial`; no digits are drawn in that case.
    const QString base = raiz.isEmpty() ? digitos(r, 8) : raiz;
    // The branch is padded to four places, so 1 becomes "0001". It must stay between 0 and 9999: a
    // fifth digit would make the base longer than the weight list in DigitosCnpj.
    const QString d = base + QStringLiteral("%1").arg(filial, 4, 10, QLatin1Char('0'));
    const QString v = DigitosCnpj(d);
    return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), v);
}

QString Telefone(Aleatorio &r, const QString &ddd)
{
    // The first half is drawn from 3000 to 3999 and needs no padding. The second is filled with
    // zeros to four places, so 42 gives a number like "(51) 3412-0042".
    return QStringLiteral("(%1) %2-%3").arg(ddd).arg(r.inteiro(3000, 3999)).arg(r.inteiro(0, 9999), 4, 10,
                                                                                   QLatin1Char('0'));
}

} // namespace demo
