-- RAD-IV accounting schema, 1 of 9: the client, the schema version and the entities.
-- Character set of the database: WIN1252 (set when the database is created).
-- The tables carry no foreign keys: the file writers must cope with orphan rows
-- (a unit without its register row, a revenue code missing from the code list),
-- and test fixtures must be able to hold them.

-- The accounting client: one row (year of the database, client name, address,
-- tax number, the main entity, and the maintenance lock read by the error handler).
CREATE TABLE CADCLI (
    MEXER       VARCHAR(4),
    CLNT1       VARCHAR(80),
    ENDERE      VARCHAR(100),
    CGC         VARCHAR(18),
    EMPRESA     INTEGER,
    BLOQBANCO   CHAR(1),
    BLOQNOME    VARCHAR(50),
    BLOQMSG     VARCHAR(200)
);

-- The schema script number of the database: one row; the program refuses a
-- database below its minimum.
CREATE TABLE VERSAO (
    NROSCRIPT   INTEGER NOT NULL
);

-- The accounting entities (city hall, chamber, funds ...). TIPO 1 is the executive,
-- 2 the legislative chamber; TIPO_TCE4 is the entity's budget unit in the court's
-- coding (relationship window); CODAUDESP the entity's code for the court.
CREATE TABLE TABEMPRESA (
    EMPRESA     INTEGER NOT NULL,
    NOME        VARCHAR(80) NOT NULL,
    CGC         VARCHAR(18),
    TIPO        SMALLINT,
    CODAUDESP   INTEGER,
    TIPO_TCE4   VARCHAR(4),
    CODMUNTCE   INTEGER,
    CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

-- Groups of entities reported together (a consolidated report).
CREATE TABLE TABEMPGRUPO (
    GRUPO       INTEGER NOT NULL,
    DESCRICAO   VARCHAR(80),
    CONSTRAINT PK_TABEMPGRUPO PRIMARY KEY (GRUPO)
);

-- The members of each group of entities.
CREATE TABLE TABEMPREL (
    GRUPO       INTEGER NOT NULL,
    EMPRESA     INTEGER NOT NULL,
    CONSTRAINT PK_TABEMPREL PRIMARY KEY (GRUPO, EMPRESA)
);
