#pragma once
// What the procurement's source files share (DemoCatalogo, DemoLicitacoes): the catalogue
// of materials and services, and the state of the year's tenders.
#include "demo/GeradorDemo.h"

#include <QHash>
#include <QList>
#include <QString>

namespace demo {

struct ItemCatalogo {
    const char *nome, *unidade, *unidadeTce;
    double minimo, maximo; // unit price
};
struct GrupoCatalogo {
    const char *nome, *ramo, *elemento, *desdobro;
    char tipo; // 'M' material, 'S' service
    QList<ItemCatalogo> itens;
};
// The catalogue's groups, each with its line of business, element and items.
const QList<GrupoCatalogo> &catalogo();

// Groups of the catalogue the tender types refer to.
constexpr int kGrupoServicos = 10, kGrupoObras = 11, kGrupoAlienacao = 12;

// A material or service of the catalogue (CADEST).
struct MaterialCatalogo {
    QString codigo;
    int grupo, item;
    double minimo, maximo;
};

// What the tenders share: the catalogue, the insertions of the tender tables and the
// running numbers of the year.
struct GeradorDemo::Compras {
    explicit Compras(GeradorDemo &g);
    QList<MaterialCatalogo> materiais;
    QList<QList<int>> materiaisDoGrupo;
    Insercao cadlic, cadlicitacao, sessao, status, lote, item, pedido, cotacao, itemCotacao, preco, detalhe, proposta,
        licitante, licitComiss, publicacao, documento, contrato, contratoFicha, aditamento, apostila, itemContrato;
    double somaPesos = 0;    // of the tenders' types, for the share of the items
    double pesoAcumulado = 0;
    int itensAtribuidos = 0;
    QHash<QString, int> numeroPorModalidade;
    int numeroContrato = 0;
};

} // namespace demo
