-- RAD-IV accounting schema, 8 of 9: the views the court files read.

-- Settlements of the commitments: one row per settlement entry (DATAE its date,
-- VADEM its amount, negative for an annulment, PRODU its own history).
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU) AS
SELECT L.PKEMP, L.NUMSUB, L.DATAE, L.VADEM, L.PRODU
FROM DESLIQ L;

-- Payments of the commitments: one row per payment share (DTPAG its date, VAPAG
-- the amount paid, negative for an annulment).
CREATE VIEW VIEWVAPAG (PKEMP, NEMPG, NUMSUB, ORDPGSEQ, CONTA, DTPAG, VAPAG) AS
SELECT R.PKEMP, R.NEMPG, R.NUMSUB, R.ORDPGSEQ, R.CONTA, R.DTLAN, R.VALOR
FROM RATEIO_PAGAMENTO R;

-- Supplier quotations: one row per supplier price of a quotation item, with the
-- item's material and quantity when the item is registered.
CREATE VIEW VCADORC (ID_CADORC, ITEM, CODIF, VLRUNI, CADPRO, QUAN1, VLRTOT) AS
SELECT F.ID_CADORC, F.ITEM, F.CODIF, F.VLRUNI, I.CADPRO, I.QUAN1,
       CAST(COALESCE(I.QUAN1, 0) * F.VLRUNI AS NUMERIC(18,2))
FROM FCADORC F
LEFT JOIN ICADORC I ON I.ID_CADORC = F.ID_CADORC AND I.ITEM = F.ITEM;
