-- Control bindings of the screens: each row ties a control of a form (CONTROL, INDICE; a
-- negative INDICE names a control outside a control array) to one property of an in-memory
-- object, with its control type (TIPOCONTROL), input format (FORMATO of
-- INTERFACES_PAN_FORMATOS, or empty) and alignment (DER, CEN, or empty for left). Rows are
-- read in the order of PANTALLA, CONTROL and INDICE; a list item's screen (named after the
-- list item) gives the cells of its grid rows in that order, so its control names follow the
-- item's property order. The splash window and the main window bind no control.
CREATE TABLE INTERFACES_PAN (
    PANTALLA TEXT(30) NOT NULL,
    OBJETO TEXT(20) NOT NULL,
    PROPIEDAD TEXT(30) NOT NULL,
    CONTROL TEXT(30) NOT NULL,
    INDICE INTEGER NOT NULL,
    TIPOCONTROL TEXT(20) NOT NULL,
    FORMATO TEXT(30),
    ALINEACION TEXT(3),
    PRIMARY KEY (PANTALLA, OBJETO, PROPIEDAD)
);

-- LST02_ITEM: the cells of the return list, one per property of LST02_ITEM.
INSERT INTO INTERFACES_PAN VALUES ('LST02_ITEM', 'LST02_ITEM', 'CONTADOR', 'col01', -1, 'TEXTBOX', 'ENTERO', 'DER');
INSERT INTO INTERFACES_PAN VALUES ('LST02_ITEM', 'LST02_ITEM', 'NIF', 'col02', -1, 'TEXTBOX', 'NIF', '');
INSERT INTO INTERFACES_PAN VALUES ('LST02_ITEM', 'LST02_ITEM', 'PERIODO', 'col03', -1, 'TEXTBOX', 'TEXTO_MAYUSCULAS', 'CEN');
INSERT INTO INTERFACES_PAN VALUES ('LST02_ITEM', 'LST02_ITEM', 'EJERCICIO', 'col04', -1, 'TEXTBOX', 'ENTERO', 'CEN');
INSERT INTO INTERFACES_PAN VALUES ('LST02_ITEM', 'LST02_ITEM', 'DES_PERIODO_CAS', 'col05', -1, 'TEXTBOX', 'TEXTO', '');
INSERT INTO INTERFACES_PAN VALUES ('LST02_ITEM', 'LST02_ITEM', 'DES_PERIODO_EUS', 'col06', -1, 'TEXTBOX', 'TEXTO', '');
INSERT INTO INTERFACES_PAN VALUES ('LST02_ITEM', 'LST02_ITEM', 'MODELO', 'col07', -1, 'TEXTBOX', 'TEXTO', 'CEN');
INSERT INTO INTERFACES_PAN VALUES ('LST02_ITEM', 'LST02_ITEM', 'ORDEN_PERIODO', 'col08', -1, 'TEXTBOX', 'ENTERO', 'DER');
INSERT INTO INTERFACES_PAN VALUES ('LST02_ITEM', 'LST02_ITEM', 'DEUDA_TRIB', 'col09', -1, 'TEXTBOX', 'IMPORTE_CERO', 'DER');
INSERT INTO INTERFACES_PAN VALUES ('LST02_ITEM', 'LST02_ITEM', 'FECHA', 'col10', -1, 'TEXTBOX', 'FECHA', 'CEN');
INSERT INTO INTERFACES_PAN VALUES ('LST02_ITEM', 'LST02_ITEM', 'DESTINO', 'col11', -1, 'TEXTBOX', 'MARCA', 'CEN');
