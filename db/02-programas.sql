-- RAD-IV accounting schema, 2 of 9: the organisational and programme classification
-- of the budget (organs, budget units, functions, subfunctions, programmes, actions).
-- The code tables are common to every entity of the database.

-- Organs, by power (PODER 90 and above are internal and never reported).
CREATE TABLE TABORGAO (
    PODER       SMALLINT NOT NULL,
    ORGAO       VARCHAR(2) NOT NULL,
    NOME        VARCHAR(80),
    CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO)
);

-- Budget units. CODLO is the unit's location code: power (2), organ (2), unit (2)
-- and four more digits. CODTCE is the court's code of the kind of body the unit
-- belongs to ("01" city hall, "02" chamber ... "12"), kept by the relationship window.
CREATE TABLE TABUNIDADE (
    CODLO       VARCHAR(10) NOT NULL,
    PODER       SMALLINT,
    ORGAO       VARCHAR(2),
    UNIDADE     VARCHAR(2),
    CODTCE      VARCHAR(2),
    NOME        VARCHAR(80),
    CONSTRAINT PK_TABUNIDADE PRIMARY KEY (CODLO)
);
CREATE INDEX IX_TABUNIDADE_ORGAO ON TABUNIDADE (ORGAO, UNIDADE);

-- Functions of government. The four programme tables have no key on the code:
-- a code may be registered twice (the court files then list it twice).
CREATE TABLE TABFUNCAO (
    FUNCAO      VARCHAR(2) NOT NULL,
    NOME        VARCHAR(80)
);
CREATE INDEX IX_TABFUNCAO ON TABFUNCAO (FUNCAO);

-- Subfunctions.
CREATE TABLE TABSUBFUNCAO (
    SUBFUNCAO   VARCHAR(3) NOT NULL,
    NOME        VARCHAR(80)
);
CREATE INDEX IX_TABSUBFUNCAO ON TABSUBFUNCAO (SUBFUNCAO);

-- Programmes.
CREATE TABLE TABPROGRAMA (
    PROGRAMA    VARCHAR(4) NOT NULL,
    NOME        VARCHAR(80)
);
CREATE INDEX IX_TABPROGRAMA ON TABPROGRAMA (PROGRAMA);

-- Projects and activities (actions).
CREATE TABLE TABPROJATIV (
    PROJATIV    VARCHAR(5) NOT NULL,
    NOME        VARCHAR(80)
);
CREATE INDEX IX_TABPROJATIV ON TABPROJATIV (PROJATIV);
