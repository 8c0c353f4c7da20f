-- RAD-IV accounting schema, 7 of 9: the court-export tables of this module.

-- The court-export settings: one row. SIAPC 'F' takes the resource from the
-- resource source instead of the resource link, CTA_DISP 'R' takes the cash
-- account's number from CONTA instead of CONTAC, CAD_RELAC_FICHA 'S' lists only
-- organs and units with allocations, RUBZEROS is put before every element code.
CREATE TABLE TCERS_PARAM (
    SIAPC           CHAR(1),
    CTA_DISP        CHAR(1),
    CAD_RELAC_FICHA CHAR(1),
    RUBZEROS        VARCHAR(10)
);

-- Work table of the previous year's expense by item: one row per commitment of the
-- previous year's December files (EMPENHO is its key, the year and number), with the
-- amounts committed, settled and paid in each bimester. The accounting databases have
-- it, so the schema keeps it; the SIAPC run no longer reads or writes it (BRUB_ANT sums
-- last December's files in the program's memory, so two runs at once cannot empty or
-- fill it under each other). An amount no line set is zero, never null (the trigger
-- below sees to it when a row is written with explicit nulls).
CREATE TABLE TCERS_BRUB_ANT (
    EMPENHO     VARCHAR(13) NOT NULL,
    ORGAO       VARCHAR(2),
    UNIDADE     VARCHAR(2),
    FUNCAO      VARCHAR(2),
    SUBFUNCAO   VARCHAR(3),
    PROGRAMA    VARCHAR(4),
    PROJATIV    VARCHAR(4),
    CATEC       VARCHAR(14),
    RECURSO     VARCHAR(4),
    EMPANTBIM1  NUMERIC(14,2) DEFAULT 0,
    EMPANTBIM2  NUMERIC(14,2) DEFAULT 0,
    EMPANTBIM3  NUMERIC(14,2) DEFAULT 0,
    EMPANTBIM4  NUMERIC(14,2) DEFAULT 0,
    EMPANTBIM5  NUMERIC(14,2) DEFAULT 0,
    EMPANTBIM6  NUMERIC(14,2) DEFAULT 0,
    LIQANTBIM1  NUMERIC(14,2) DEFAULT 0,
    LIQANTBIM2  NUMERIC(14,2) DEFAULT 0,
    LIQANTBIM3  NUMERIC(14,2) DEFAULT 0,
    LIQANTBIM4  NUMERIC(14,2) DEFAULT 0,
    LIQANTBIM5  NUMERIC(14,2) DEFAULT 0,
    LIQANTBIM6  NUMERIC(14,2) DEFAULT 0,
    PAGOANTBIM1 NUMERIC(14,2) DEFAULT 0,
    PAGOANTBIM2 NUMERIC(14,2) DEFAULT 0,
    PAGOANTBIM3 NUMERIC(14,2) DEFAULT 0,
    PAGOANTBIM4 NUMERIC(14,2) DEFAULT 0,
    PAGOANTBIM5 NUMERIC(14,2) DEFAULT 0,
    PAGOANTBIM6 NUMERIC(14,2) DEFAULT 0,
    CONSTRAINT PK_TCERS_BRUB_ANT PRIMARY KEY (EMPENHO)
);

SET TERM ^ ;

CREATE TRIGGER TCERS_BRUB_ANT_ZERA FOR TCERS_BRUB_ANT
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (NEW.EMPANTBIM1 IS NULL) THEN NEW.EMPANTBIM1 = 0;
    IF (NEW.EMPANTBIM2 IS NULL) THEN NEW.EMPANTBIM2 = 0;
    IF (NEW.EMPANTBIM3 IS NULL) THEN NEW.EMPANTBIM3 = 0;
    IF (NEW.EMPANTBIM4 IS NULL) THEN NEW.EMPANTBIM4 = 0;
    IF (NEW.EMPANTBIM5 IS NULL) THEN NEW.EMPANTBIM5 = 0;
    IF (NEW.EMPANTBIM6 IS NULL) THEN NEW.EMPANTBIM6 = 0;
    IF (NEW.LIQANTBIM1 IS NULL) THEN NEW.LIQANTBIM1 = 0;
    IF (NEW.LIQANTBIM2 IS NULL) THEN NEW.LIQANTBIM2 = 0;
    IF (NEW.LIQANTBIM3 IS NULL) THEN NEW.LIQANTBIM3 = 0;
    IF (NEW.LIQANTBIM4 IS NULL) THEN NEW.LIQANTBIM4 = 0;
    IF (NEW.LIQANTBIM5 IS NULL) THEN NEW.LIQANTBIM5 = 0;
    IF (NEW.LIQANTBIM6 IS NULL) THEN NEW.LIQANTBIM6 = 0;
    IF (NEW.PAGOANTBIM1 IS NULL) THEN NEW.PAGOANTBIM1 = 0;
    IF (NEW.PAGOANTBIM2 IS NULL) THEN NEW.PAGOANTBIM2 = 0;
    IF (NEW.PAGOANTBIM3 IS NULL) THEN NEW.PAGOANTBIM3 = 0;
    IF (NEW.PAGOANTBIM4 IS NULL) THEN NEW.PAGOANTBIM4 = 0;
    IF (NEW.PAGOANTBIM5 IS NULL) THEN NEW.PAGOANTBIM5 = 0;
    IF (NEW.PAGOANTBIM6 IS NULL) THEN NEW.PAGOANTBIM6 = 0;
END^

SET TERM ; ^
