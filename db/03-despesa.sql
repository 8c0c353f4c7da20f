-- RAD-IV accounting schema, 3 of 9: the expense side. Budget allocations,
-- commitments with their settlements and payments, creditors, bank accounts,
-- credit movements and decrees, and the expense classification tables.
-- Amounts are NUMERIC(14,2); movement tables without a natural key get an
-- identity ID, so a fixture may leave it out.

-- Expense elements (economic classification down to the breakdown). CATEC is the
-- 14-digit code: category (1), group (1), modality (2), element (2), breakdown (2)
-- and six zeros.
CREATE TABLE TABCATEC (
    CATEC       VARCHAR(14) NOT NULL,
    CATEGORIA   VARCHAR(1),
    GRUPO       VARCHAR(1),
    MODALIDADE  VARCHAR(2),
    ELEMENTO    VARCHAR(2),
    DESDOBRO    VARCHAR(2),
    NOME        VARCHAR(200),
    TIPO_CAT    CHAR(1),
    VALIDO      CHAR(1),
    CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC)
);

-- Resource links (earmarked resources): group and code; the court's four-digit
-- resource is the third character of the group followed by the code.
CREATE TABLE VINCODIGO (
    VINGRUPO      VARCHAR(3) NOT NULL,
    VINCODIGO     VARCHAR(4) NOT NULL,
    VINCODIGONOME VARCHAR(100),
    DETALHAMENTO  VARCHAR(200),
    CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);

-- Resource sources.
CREATE TABLE FONCODIGO (
    FONCODIGO     VARCHAR(10) NOT NULL,
    FONCODIGODESC VARCHAR(200),
    CONSTRAINT PK_FONCODIGO PRIMARY KEY (FONCODIGO)
);

-- Budget allocations (fichas of expense): the classification key of each allocation,
-- its entity, its initial allocation and kind of credit ("OR" ordinary, "ES" special,
-- "EX" extraordinary). EXTRA 'S' marks extra-budgetary allocations, BALCO their
-- ledger account.
CREATE TABLE DESDIS (
    FICHA       INTEGER NOT NULL,
    EMPRESA     INTEGER,
    PODER       SMALLINT,
    ORGAO       VARCHAR(2),
    UNIDADE     VARCHAR(2),
    CODLO       VARCHAR(10),
    FUNCAO      VARCHAR(2),
    SUBFUNCAO   VARCHAR(3),
    PROGRAMA    VARCHAR(4),
    PROJATIV    VARCHAR(5),
    CATEGORIA   VARCHAR(1),
    GRUPO       VARCHAR(1),
    MODALIDADE  VARCHAR(2),
    ELEMENTO    VARCHAR(2),
    VINGRUPO    VARCHAR(3),
    VINCODIGO   VARCHAR(4),
    FONCODIGO   VARCHAR(10),
    EXTRA       CHAR(1) DEFAULT 'N',
    BALCO       VARCHAR(20),
    CREDITO     VARCHAR(2),
    DOTAC       NUMERIC(14,2) DEFAULT 0,
    ALTDO       NUMERIC(14,2) DEFAULT 0,
    CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);
CREATE INDEX IX_DESDIS_EMPRESA ON DESDIS (EMPRESA);
CREATE INDEX IX_DESDIS_CODLO ON DESDIS (CODLO);
CREATE INDEX IX_DESDIS_CHAVE ON DESDIS (ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV);
CREATE INDEX IX_DESDIS_PODER ON DESDIS (PODER, ORGAO, UNIDADE);

-- Creditors: suppliers and every other person of the accounting and procurement
-- registers. CODTIP '01' legal entity, '02' natural person; INSMF the CPF or CNPJ;
-- AUDESP_NUMERO the document number the court receives; CODCIDADE the IBGE city code.
CREATE TABLE DESFOR (
    CODIF         INTEGER NOT NULL,
    NOME          VARCHAR(100),
    NOMEFOR       VARCHAR(100),
    INSMF         VARCHAR(18),
    INEST         VARCHAR(20),
    INSCIM        VARCHAR(20),
    ENDER         VARCHAR(100),
    COMPL         VARCHAR(50),
    BAIRRO        VARCHAR(50),
    CEPCI         VARCHAR(40),
    CODCIDADE     INTEGER,
    UF            VARCHAR(2),
    CEP           VARCHAR(10),
    TELEF         VARCHAR(20),
    FAX           VARCHAR(20),
    EMAIL         VARCHAR(100),
    SITE          VARCHAR(100),
    CODTIP        VARCHAR(2),
    ESTRANGEIRO   CHAR(1),
    AUDESP_NUMERO VARCHAR(20),
    CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);
CREATE INDEX IX_DESFOR_INSMF ON DESFOR (INSMF);

-- Commitments (empenhos), one row per commitment entry; PKEMP is the entry's key,
-- NEMPG the commitment number (reinforcements, REFORCO 'S', repeat it). Carried-over
-- commitments keep their year in ANO_RESTO and, when filled, their previous-year
-- classification: CODLO_ANT (like CODLO), CFPRO_ANT ("ff.sss.pppp.aaaa"),
-- CATEC_ANT ("c.g.mm.ee.dd"). PRODU is the history: a VARCHAR, because the court
-- queries take it into DISTINCT and GROUP BY, which compare blobs by identity.
CREATE TABLE DESPES (
    PKEMP         INTEGER NOT NULL,
    NEMPG         INTEGER NOT NULL,
    FICHA         INTEGER,
    EMPRESA       INTEGER,
    DATAE         DATE,
    VADEM         NUMERIC(14,2) DEFAULT 0,
    CODIF         INTEGER,
    PRODU         VARCHAR(500),
    REFORCO       CHAR(1),
    ANO_RESTO     VARCHAR(4),
    CODLO_ANT     VARCHAR(10),
    CFPRO_ANT     VARCHAR(16),
    CATEC_ANT     VARCHAR(12),
    CATEC         VARCHAR(14),
    CATEGORIA     VARCHAR(1),
    GRUPO         VARCHAR(1),
    MODALIDADE    VARCHAR(2),
    ELEMENTO      VARCHAR(2),
    DESDOBRO      VARCHAR(2),
    SUBDESDOBRO   VARCHAR(10),
    VINGRUPO      VARCHAR(3),
    VINCODIGO     VARCHAR(4),
    FRC           VARCHAR(10),
    LICIT         VARCHAR(60),
    NUMLIC        INTEGER,
    PROCLIC       VARCHAR(20),
    CPECULIAR     VARCHAR(3),
    BALCO_CREDITO VARCHAR(20),
    CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);
CREATE INDEX IX_DESPES_FICHA ON DESPES (FICHA);
CREATE INDEX IX_DESPES_NEMPG ON DESPES (NEMPG, FICHA);
CREATE INDEX IX_DESPES_DATAE ON DESPES (DATAE);
-- The expense balance sums the commitments of each allocation up to a date.
CREATE INDEX IX_DESPES_FICHA_DATAE ON DESPES (FICHA, DATAE);
CREATE INDEX IX_DESPES_CATEC ON DESPES (CATEC);
CREATE INDEX IX_DESPES_NUMLIC ON DESPES (NUMLIC);

-- Settlements (liquidações) of a commitment, one row per entry; an annulment is an
-- entry with a negative amount. NUMSUB is the settlement number. Read through VIEWLIQ.
CREATE TABLE DESLIQ (
    ID          INTEGER GENERATED BY DEFAULT AS IDENTITY,
    PKEMP       INTEGER NOT NULL,
    NUMSUB      INTEGER NOT NULL,
    DATAE       DATE,
    VADEM       NUMERIC(14,2) DEFAULT 0,
    PRODU       VARCHAR(500),
    CONSTRAINT PK_DESLIQ PRIMARY KEY (ID)
);
CREATE INDEX IX_DESLIQ_PKEMP ON DESLIQ (PKEMP, NUMSUB);
CREATE INDEX IX_DESLIQ_DATAE ON DESLIQ (DATAE);

-- Parcels of a commitment; NUMLIQ is the settlement the parcel belongs to.
CREATE TABLE DESSUB (
    PKEMP       INTEGER NOT NULL,
    NUMSUB      INTEGER NOT NULL,
    NUMLIQ      INTEGER,
    DATAE       DATE,
    VALOR       NUMERIC(14,2) DEFAULT 0,
    CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);

-- Invoices attached to a settlement.
CREATE TABLE NOTA (
    ID          INTEGER GENERATED BY DEFAULT AS IDENTITY,
    PKEMP       INTEGER NOT NULL,
    NUMSUB      INTEGER NOT NULL,
    NOTA        INTEGER,
    SERIE       VARCHAR(3),
    DTNOTA      DATE,
    VALOR       NUMERIC(14,2) DEFAULT 0,
    CONSTRAINT PK_NOTA PRIMARY KEY (ID)
);
CREATE INDEX IX_NOTA_PKEMP ON NOTA (PKEMP, NUMSUB);

-- Cash and bank accounts: CONTA is the account's code, CONTAC the bank's account
-- number; BALCO the entity's ledger account (all digits), BALCO_TCE the court's.
CREATE TABLE DESCON (
    CONTA       VARCHAR(20) NOT NULL,
    CONTAC      VARCHAR(20),
    NOME        VARCHAR(80),
    EMPRESA     INTEGER,
    BALCO       VARCHAR(20),
    BALCO_TCE   VARCHAR(20),
    BANCO       VARCHAR(5),
    AGENCIA     VARCHAR(10),
    ORGAO_TCE   VARCHAR(2),
    UNIDADE_TCE VARCHAR(2),
    VINGRUPO    VARCHAR(3),
    VINCODIGO   VARCHAR(4),
    FONCODIGO   VARCHAR(10),
    CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);
CREATE INDEX IX_DESCON_EMPRESA ON DESCON (EMPRESA);
CREATE INDEX IX_DESCON_BALCO_TCE ON DESCON (BALCO_TCE);

-- Payments: one row per share of a payment order (ORDPGSEQ) and bank account; a
-- payment annulment is a share with a negative amount. Read through VIEWVAPAG too.
CREATE TABLE RATEIO_PAGAMENTO (
    ID          INTEGER GENERATED BY DEFAULT AS IDENTITY,
    PKEMP       INTEGER NOT NULL,
    NEMPG       INTEGER,
    ORDPGSEQ    INTEGER,
    NUMSUB      INTEGER,
    DTLAN       DATE,
    VALOR       NUMERIC(14,2) DEFAULT 0,
    CONTA       VARCHAR(20),
    CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID)
);
CREATE INDEX IX_RATEIO_PAGAMENTO_PKEMP ON RATEIO_PAGAMENTO (PKEMP, NUMSUB);
CREATE INDEX IX_RATEIO_PAGAMENTO_DTLAN ON RATEIO_PAGAMENTO (DTLAN);

-- Decrees that open or annul budget credits, with the authorising law.
CREATE TABLE CADDECRETO (
    DECRETO     VARCHAR(20) NOT NULL,
    DTLAN       DATE,
    LEI         VARCHAR(20),
    DTLEI       DATE,
    CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

-- Credit movements of the allocations: IE is the kind (1 supplementary, 2 special,
-- 3 extraordinary, 4 other additions, 9 transfers; above 4 not a decree credit),
-- TIPOANULA the kind of annulment that funds it; reductions are negative amounts.
CREATE TABLE DESALD (
    ID          INTEGER GENERATED BY DEFAULT AS IDENTITY,
    FICHA       INTEGER NOT NULL,
    DTLAN       DATE,
    IE          SMALLINT,
    TIPOANULA   CHAR(1),
    VALOR       NUMERIC(14,2) DEFAULT 0,
    DECRETO     VARCHAR(20),
    CONSTRAINT PK_DESALD PRIMARY KEY (ID)
);
CREATE INDEX IX_DESALD_FICHA ON DESALD (FICHA, DTLAN);
CREATE INDEX IX_DESALD_DECRETO ON DESALD (DECRETO);
